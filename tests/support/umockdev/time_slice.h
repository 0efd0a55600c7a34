#pragma once
// The scheduler's time slice of a thread of this process (the runtime of its
// sched_attr, which for an ordinary thread is its slice), read and set by the
// thread's id: what the stream's tests and harness look at and ask for.
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace kv::test {

struct SchedAttributes {  // the kernel's sched_attr, its first version
    uint32_t size;
    uint32_t policy;
    uint64_t flags;
    int32_t nice;
    uint32_t priority;
    uint64_t runtime;
    uint64_t deadline;
    uint64_t period;
    uint32_t utilMin;
    uint32_t utilMax;
};

// The slice of thread `tid` (0: the calling one) in ns, -1 when it cannot be read.
inline long long timeSliceOf(long tid)
{
    SchedAttributes attributes{};
    if (::syscall(SYS_sched_getattr, tid, &attributes, sizeof attributes, 0) != 0)
        return -1;
    return static_cast<long long>(attributes.runtime);
}

// Sets the slice of an ordinary thread; false if it is none or the scheduler refuses.
inline bool setTimeSliceOf(long tid, uint64_t ns)
{
    SchedAttributes attributes{};
    if (::syscall(SYS_sched_getattr, tid, &attributes, sizeof attributes, 0) != 0 || attributes.policy != SCHED_OTHER)
        return false;
    attributes.size = sizeof attributes;
    attributes.flags = 0;
    attributes.runtime = ns;
    return ::syscall(SYS_sched_setattr, tid, &attributes, 0) == 0;
}

} // namespace kv::test
