/* Preloaded into a GL program: at its first painted buffer swap, writes the CLOCK_MONOTONIC time
 * in nanoseconds to the file named by FIRST_FRAME_OUT and ends the process. FIRST_FRAME_SWAP
 * (default 1) names which swap that is: GLFW clears the new window and swaps once inside
 * glfwCreateWindow, so a GLFW program paints its first frame at swap 2. Programs that look the
 * swap up with dlsym (as GLFW does) get it through the dlsym below. A benchmark tool only. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void (*swap_fn)(void*, unsigned long);
typedef void* (*dlsym_fn)(void*, const char*);

static dlsym_fn real_dlsym;
static swap_fn real_swap;
static int swaps;

static void* look_up(void* handle, const char* name) {
  if (!real_dlsym) real_dlsym = (dlsym_fn)dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
  if (!real_dlsym) real_dlsym = (dlsym_fn)dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5");
  return real_dlsym(handle, name);
}

void glXSwapBuffers(void* display, unsigned long drawable) {
  if (!real_swap) real_swap = (swap_fn)look_up(RTLD_NEXT, "glXSwapBuffers");
  real_swap(display, drawable);
  const char* which = getenv("FIRST_FRAME_SWAP");
  if (++swaps < (which ? atoi(which) : 1)) return;
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const char* out = getenv("FIRST_FRAME_OUT");
  FILE* f = out ? fopen(out, "w") : NULL;
  if (f) {
    fprintf(f, "%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
    fclose(f);
  }
  _exit(0);
}

void* dlsym(void* handle, const char* name) {
  if (name && strcmp(name, "glXSwapBuffers") == 0) {
    real_swap = (swap_fn)look_up(handle, name);
    return real_swap ? (void*)glXSwapBuffers : NULL;
  }
  return look_up(handle, name);
}
