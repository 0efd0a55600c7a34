/* A stand-in for another vendor's lighting-broadcast library: the four entry
 * points the bridge resolves, and controls for the tests. FakeTrigger calls
 * the registered callback from a thread of the library's own. Built without
 * Init when KV_FAKE_WITHOUT_INIT is defined. */
#include <pthread.h>
#include <stdint.h>

typedef int32_t (*callback_t)(int32_t, intptr_t);

static callback_t g_callback;
static int32_t g_init_result;
static uint32_t g_id[4];
static int g_calls_init, g_calls_uninit, g_calls_register, g_calls_unregister;

#ifndef KV_FAKE_WITHOUT_INIT
int32_t Init(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3)
{
    g_id[0] = w0;
    g_id[1] = w1;
    g_id[2] = w2;
    g_id[3] = w3;
    ++g_calls_init;
    return g_init_result;
}
#endif

int32_t UnInit(void) { ++g_calls_uninit; return 0; }
int32_t RegisterEventNotification(callback_t cb) { g_callback = cb; ++g_calls_register; return 0; }
int32_t UnRegisterEventNotification(void) { g_callback = 0; ++g_calls_unregister; return 0; }

void FakeSetInitResult(int32_t r) { g_init_result = r; }
int FakeCalls(int which)
{
    switch (which) {
    case 0: return g_calls_init;
    case 1: return g_calls_uninit;
    case 2: return g_calls_register;
    default: return g_calls_unregister;
    }
}
uint32_t FakeIdWord(int i) { return g_id[i]; }

struct event { int32_t type; intptr_t data; int32_t result; };

static void *deliver(void *arg)
{
    struct event *e = (struct event *)arg;
    e->result = g_callback ? g_callback(e->type, e->data) : -1;
    return 0;
}

/* Calls the callback on a new thread and waits for it; -1 when none is registered. */
int32_t FakeTrigger(int32_t type, intptr_t data)
{
    struct event e = {type, data, -1};
    pthread_t t;
    if (pthread_create(&t, 0, deliver, &e) != 0)
        return -2;
    pthread_join(t, 0);
    return e.result;
}
