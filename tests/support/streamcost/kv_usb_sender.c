/* A minimal sender of the Tarsis keyboard's LED stream, on libusb alone: the
 * yardstick for what the traffic itself costs. It opens 0x264A:0x3017, claims
 * interface 1 and sends 25 frames a second on absolute deadlines, each frame
 * 11 reports of 64 bytes to endpoint 0x04 with a pause of 1500 us after each.
 * A deadline missed by a whole period is sent once, not caught up.
 * Given targets (VID:PID:INTERFACE:ENDPOINT, hex, then optionally
 * :REPORTS:BYTES:PAUSE_US, decimal, each device's own frame), it does the
 * same for each of them at once, one thread per device, instead of the
 * Tarsis keyboard.
 *
 *   kv_usb_sender SECONDS [VID:PID:INTERFACE:ENDPOINT[:REPORTS:BYTES:PAUSE_US] ...]
 */
#include <libusb.h>

#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum {
    kVendor = 0x264A,
    kProduct = 0x3017,
    kInterface = 1,
    kEndpoint = 0x04,
    kMaxTargets = 16,
    kReportsPerFrame = 11,
    kReportSize = 64,
    kMaxReportSize = 4096,
    kMaxReports = 64,
    kLedsPerReport = 15,
    kPauseUs = 1500,
    kPeriodNs = 40 * 1000 * 1000
};

static volatile sig_atomic_t g_stop = 0;

static void on_signal(int sig)
{
    (void)sig;
    g_stop = 1;
}

static void add_ns(struct timespec *t, long ns)
{
    t->tv_nsec += ns;
    while (t->tv_nsec >= 1000000000L) {
        t->tv_nsec -= 1000000000L;
        ++t->tv_sec;
    }
}

static long long ns_of(const struct timespec *t)
{
    return (long long)t->tv_sec * 1000000000LL + t->tv_nsec;
}

/* Report k of a frame: an LED report as the program sends to the keyboards
 * (0xC0 0x01, the number of entries, then id r g b for each LED), the colour
 * by frame; a longer report carries the colour on past the 64 bytes. */
static void fill_report(unsigned char *out, int size, int k, int frame)
{
    memset(out, 0, (size_t)size);
    out[0] = 0xC0;
    out[1] = 0x01;
    out[2] = kLedsPerReport;
    for (int j = 1; 4 * j + 3 < size; ++j) {
        out[4 * j] = (unsigned char)(k * kLedsPerReport + j - 1);
        out[4 * j + 1] = (unsigned char)(frame * 5);
    }
}

struct target {
    unsigned vendor, product, interface, endpoint;
    int reports, size, pauseUs;  /* the device's frame */
    libusb_context *ctx;  /* one per device: no thread waits on another's events */
    libusb_device_handle *handle;
    long long end;
    int frames, failures;
};

static libusb_device_handle *open_target(libusb_context *ctx, const struct target *t)
{
    libusb_device_handle *h = libusb_open_device_with_vid_pid(ctx, (uint16_t)t->vendor, (uint16_t)t->product);
    if (!h) {
        fprintf(stderr, "kv_usb_sender: no device %04x:%04x\n", t->vendor, t->product);
        return NULL;
    }
    libusb_set_auto_detach_kernel_driver(h, 1);
    const int rc = libusb_claim_interface(h, (int)t->interface);
    if (rc != 0) {
        fprintf(stderr, "kv_usb_sender: %04x:%04x claim interface %u: %s\n", t->vendor, t->product, t->interface,
                libusb_error_name(rc));
        libusb_close(h);
        return NULL;
    }
    return h;
}

static void *stream(void *arg)
{
    struct target *t = arg;
    struct timespec deadline, now;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    const struct timespec pause = {0, t->pauseUs * 1000L};
    unsigned char report[kMaxReportSize];
    while (!g_stop) {
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, NULL) == EINTR && !g_stop) {
        }
        if (g_stop || ns_of(&deadline) >= t->end)
            break;
        for (int k = 0; k < t->reports; ++k) {
            int sent = 0;
            fill_report(report, t->size, k, t->frames);
            if (libusb_interrupt_transfer(t->handle, (unsigned char)t->endpoint, report, t->size, &sent, 1000) != 0)
                ++t->failures;
            if (t->pauseUs > 0)
                nanosleep(&pause, NULL);
        }
        ++t->frames;
        add_ns(&deadline, kPeriodNs);
        clock_gettime(CLOCK_MONOTONIC, &now);
        /* Late by a whole period or more: the next frame goes out now, once. */
        while (ns_of(&now) - ns_of(&deadline) >= kPeriodNs)
            add_ns(&deadline, kPeriodNs);
    }
    return NULL;
}

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? atof(argv[1]) : 30.0;
    signal(SIGTERM, on_signal);
    signal(SIGINT, on_signal);

    struct target targets[kMaxTargets];
    int count = 0;
    for (int i = 2; i < argc && count < kMaxTargets; ++i) {
        struct target *t = &targets[count];
        memset(t, 0, sizeof *t);
        t->reports = kReportsPerFrame;
        t->size = kReportSize;
        t->pauseUs = kPauseUs;
        const int fields = sscanf(argv[i], "%x:%x:%x:%x:%d:%d:%d", &t->vendor, &t->product, &t->interface,
                                  &t->endpoint, &t->reports, &t->size, &t->pauseUs);
        if ((fields != 4 && fields != 7) || t->reports < 1 || t->reports > kMaxReports || t->size < 8
            || t->size > kMaxReportSize || t->pauseUs < 0 || t->pauseUs >= 1000000) {
            fprintf(stderr, "kv_usb_sender: bad target %s (VID:PID:INTERFACE:ENDPOINT[:REPORTS:BYTES:PAUSE_US])\n",
                    argv[i]);
            return 1;
        }
        ++count;
    }
    if (count == 0) {
        memset(&targets[0], 0, sizeof targets[0]);
        targets[0].vendor = kVendor;
        targets[0].product = kProduct;
        targets[0].interface = kInterface;
        targets[0].endpoint = kEndpoint;
        targets[0].reports = kReportsPerFrame;
        targets[0].size = kReportSize;
        targets[0].pauseUs = kPauseUs;
        count = 1;
    }

    int opened = 0;
    for (; opened < count; ++opened) {
        const int rc = libusb_init(&targets[opened].ctx);
        if (rc != 0) {
            fprintf(stderr, "kv_usb_sender: libusb_init: %s\n", libusb_error_name(rc));
            break;
        }
        targets[opened].handle = open_target(targets[opened].ctx, &targets[opened]);
        if (!targets[opened].handle) {
            libusb_exit(targets[opened].ctx);
            break;
        }
    }
    if (opened < count) {
        for (int i = 0; i < opened; ++i) {
            libusb_release_interface(targets[i].handle, (int)targets[i].interface);
            libusb_close(targets[i].handle);
            libusb_exit(targets[i].ctx);
        }
        return 1;
    }

    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const long long end = ns_of(&start) + (long long)(seconds * 1e9);
    int failures = 0, frames = 0;
    if (count == 1) {
        /* One device: its frames on the main thread. */
        targets[0].end = end;
        stream(&targets[0]);
    } else {
        pthread_t threads[kMaxTargets];
        for (int i = 0; i < count; ++i) {
            targets[i].end = end;
            pthread_create(&threads[i], NULL, stream, &targets[i]);
        }
        for (int i = 0; i < count; ++i)
            pthread_join(threads[i], NULL);
    }
    for (int i = 0; i < count; ++i) {
        failures += targets[i].failures;
        frames += targets[i].frames;
        libusb_release_interface(targets[i].handle, (int)targets[i].interface);
        libusb_close(targets[i].handle);
        libusb_exit(targets[i].ctx);
    }
    fprintf(stderr, "kv_usb_sender: %d frames on %d devices, %d failed transfers\n", frames, count, failures);
    return failures ? 2 : 0;
}
