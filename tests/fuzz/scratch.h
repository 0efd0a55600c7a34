// The folder a harness writes its per-input files to: in memory (/dev/shm)
// where there is one, so that no input costs disk traffic, else under /tmp.
// One per process, removed at exit.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <stdlib.h>

inline const std::string &fuzzScratchFolder()
{
    // The name lives in static storage, so the exit handler can still read it.
    static char name[64];
    static const std::string folder = [] {
        for (const char *base : {"/dev/shm", "/tmp"}) {
            std::strcpy(name, base);
            std::strcat(name, "/kv-fuzz.XXXXXX");
            if (mkdtemp(name)) {
                std::atexit([] { std::filesystem::remove_all(name); });
                return std::string(name);
            }
        }
        std::abort(); // nowhere to write: the run would test nothing
    }();
    return folder;
}
