/* Loaded before the C library with LD_PRELOAD, this moves the wall clock a
 * program reads by CLOCK_SHIFT_MS milliseconds (ahead when positive): what
 * clock_gettime gives for CLOCK_REALTIME and what time gives. Every other
 * clock, the monotonic one included, stays as it is, as on a computer whose
 * wall clock was set wrong. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

typedef int (*clock_gettime_fn)(clockid_t, struct timespec*);

static long long shift_ms(void) {
    const char* text = getenv("CLOCK_SHIFT_MS");
    return text ? strtoll(text, NULL, 10) : 0;
}

static clock_gettime_fn real_clock_gettime(void) {
    static clock_gettime_fn real;
    if (!real) real = (clock_gettime_fn)dlsym(RTLD_NEXT, "clock_gettime");
    return real;
}

int clock_gettime(clockid_t id, struct timespec* ts) {
    clock_gettime_fn real = real_clock_gettime();
    if (!real) return -1;
    const int r = real(id, ts);
    if (r != 0 || id != CLOCK_REALTIME || !ts) return r;
    const long long ms = shift_ms();
    long long nsec = (long long)ts->tv_nsec + (ms % 1000) * 1000000LL;
    long long sec = (long long)ts->tv_sec + ms / 1000;
    if (nsec >= 1000000000LL) {
        nsec -= 1000000000LL;
        ++sec;
    } else if (nsec < 0) {
        nsec += 1000000000LL;
        --sec;
    }
    ts->tv_sec = (time_t)sec;
    ts->tv_nsec = (long)nsec;
    return r;
}

time_t time(time_t* out) {
    struct timespec ts;
    if (clock_gettime(CLOCK_REALTIME, &ts) != 0) return (time_t)-1;
    if (out) *out = ts.tv_sec;
    return ts.tv_sec;
}
