/*
 * Wraps pthread_create around one atomic counter, raised before the forwarded call, so a start
 * that fails counts too.
 */
#include "thread_starts.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>

namespace {
std::atomic<int> g_starts{0};
using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
}

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attr, void *(*start)(void *), void *arg)
{
    // RTLD_NEXT looks past this definition, so the call cannot recurse into itself.
    static const Create next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    g_starts.fetch_add(1);
    return next(thread, attr, start, arg);
}

namespace kv::test {

int threadStarts() { return g_starts.load(); }

} // namespace kv::test
