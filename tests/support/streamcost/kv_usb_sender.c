/* A minimal sender of the Tarsis keyboard's LED stream, on libusb alone: the
 * yardstick for what the traffic itself costs. It opens 0x264A:0x3017, claims
 * interface 1 and sends 25 frames a second on absolute deadlines, each frame
 * 11 reports of 64 bytes to endpoint 0x04 with a pause of 1500 us after each.
 * A deadline missed by a whole period is sent once, not caught up.
 *
 *   kv_usb_sender SECONDS
 */
#include <libusb.h>

#include <errno.h>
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
    kReportsPerFrame = 11,
    kReportSize = 64,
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

/* Report k of a frame: an LED report as the program sends (0xC0 0x01, the
 * number of entries, then id r g b for each LED), the colour by frame. */
static void fill_report(unsigned char *out, int k, int frame)
{
    memset(out, 0, kReportSize);
    out[0] = 0xC0;
    out[1] = 0x01;
    out[2] = kLedsPerReport;
    for (int j = 1; j <= kLedsPerReport; ++j) {
        out[4 * j] = (unsigned char)(k * kLedsPerReport + j - 1);
        out[4 * j + 1] = (unsigned char)(frame * 5);
    }
}

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? atof(argv[1]) : 30.0;
    signal(SIGTERM, on_signal);
    signal(SIGINT, on_signal);

    libusb_context *ctx = NULL;
    int rc = libusb_init(&ctx);
    if (rc != 0) {
        fprintf(stderr, "kv_usb_sender: libusb_init: %s\n", libusb_error_name(rc));
        return 1;
    }
    libusb_device_handle *h = libusb_open_device_with_vid_pid(ctx, kVendor, kProduct);
    if (!h) {
        fprintf(stderr, "kv_usb_sender: no device %04x:%04x\n", kVendor, kProduct);
        libusb_exit(ctx);
        return 1;
    }
    libusb_set_auto_detach_kernel_driver(h, 1);
    rc = libusb_claim_interface(h, kInterface);
    if (rc != 0) {
        fprintf(stderr, "kv_usb_sender: claim interface %d: %s\n", kInterface, libusb_error_name(rc));
        libusb_close(h);
        libusb_exit(ctx);
        return 1;
    }

    struct timespec start, deadline, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    deadline = start;
    const long long end = ns_of(&start) + (long long)(seconds * 1e9);
    const struct timespec pause = {0, kPauseUs * 1000L};
    unsigned char report[kReportSize];
    int frame = 0;
    int failures = 0;
    while (!g_stop) {
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, NULL) == EINTR && !g_stop) {
        }
        if (g_stop || ns_of(&deadline) >= end)
            break;
        for (int k = 0; k < kReportsPerFrame; ++k) {
            int sent = 0;
            fill_report(report, k, frame);
            if (libusb_interrupt_transfer(h, kEndpoint, report, kReportSize, &sent, 1000) != 0)
                ++failures;
            nanosleep(&pause, NULL);
        }
        ++frame;
        add_ns(&deadline, kPeriodNs);
        clock_gettime(CLOCK_MONOTONIC, &now);
        /* Late by a whole period or more: the next frame goes out now, once. */
        while (ns_of(&now) - ns_of(&deadline) >= kPeriodNs)
            add_ns(&deadline, kPeriodNs);
    }
    libusb_release_interface(h, kInterface);
    libusb_close(h);
    libusb_exit(ctx);
    fprintf(stderr, "kv_usb_sender: %d frames, %d failed transfers\n", frame, failures);
    return failures ? 2 : 0;
}
