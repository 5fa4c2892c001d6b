/*
 * Hands the process's arguments to desktop_main and returns its exit code.
 */
#include "entry.h"

int main(int argc, char** argv) { return vorlan::desktop_main(argc, argv); }
