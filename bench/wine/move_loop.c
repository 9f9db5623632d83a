/* The baseline of vexal-cli.exe's benchmark: a bare MoveFileW loop that
   renames FOLDER\<prefix>NNNNN.txt to FOLDER\<new prefix>NNNNN.txt for NNNNN
   from 0 to COUNT - 1, with nothing around it.

     move_loop.exe FOLDER COUNT FROM_PREFIX TO_PREFIX                      */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

enum { kPathUnits = 260 };

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 5) {
        fwprintf(stderr, L"usage: move_loop FOLDER COUNT FROM_PREFIX TO_PREFIX\n");
        return 2;
    }
    const long count = wcstol(argv[2], NULL, 10);
    long failed = 0;
    for (long i = 0; i < count; ++i) {
        wchar_t from[kPathUnits];
        wchar_t to[kPathUnits];
        swprintf(from, kPathUnits, L"%ls\\%ls%05ld.txt", argv[1], argv[3], i);
        swprintf(to, kPathUnits, L"%ls\\%ls%05ld.txt", argv[1], argv[4], i);
        if (!MoveFileW(from, to)) ++failed;
    }
    if (failed != 0) fwprintf(stderr, L"move_loop: %ld renames failed\n", failed);
    return failed != 0;
}
