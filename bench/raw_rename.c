/*
 * raw_rename DIR FIND REPLACEMENT
 *
 * The baseline of the rename benchmark: what any renamer must pay at least to
 * rename the files of one folder. It reads the folder's entries, then gives
 * every regular file whose name contains FIND a new name, its first
 * occurrence of FIND replaced by REPLACEMENT, with one
 * renameat2(RENAME_NOREPLACE) each. Nothing else: no list, no checks, no
 * messages beyond a count of failures.
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

enum { kNameCapacity = 256 };

struct NameList {
    char (*names)[kNameCapacity];
    size_t count;
    size_t capacity;
};

static int Append(struct NameList* list, const char* name) {
    if (list->count == list->capacity) {
        size_t capacity = list->capacity ? list->capacity * 2 : 1024;
        void* grown = realloc(list->names, capacity * kNameCapacity);
        if (grown == NULL) return -1;
        list->names = grown;
        list->capacity = capacity;
    }
    size_t length = strlen(name); /* a d_name holds at most 255 bytes */
    if (length >= kNameCapacity) length = kNameCapacity - 1;
    memcpy(list->names[list->count], name, length);
    list->names[list->count][length] = '\0';
    ++list->count;
    return 0;
}

/* Reads the regular files first: renaming while reading could show an entry twice. */
static int ReadFolder(DIR* folder, struct NameList* list) {
    struct dirent* entry;
    while ((entry = readdir(folder)) != NULL) {
        if (entry->d_type == DT_REG && Append(list, entry->d_name) != 0) return -1;
    }
    return 0;
}

static long RenameAll(int folderFd, const struct NameList* list, const char* find,
                      const char* replacement) {
    const size_t findLength = strlen(find);
    long failures = 0;
    char newName[2 * kNameCapacity];
    for (size_t i = 0; i < list->count; ++i) {
        const char* name = list->names[i];
        const char* match = strstr(name, find);
        if (match == NULL) continue;
        snprintf(newName, sizeof newName, "%.*s%s%s", (int)(match - name), name, replacement,
                 match + findLength);
        if (syscall(SYS_renameat2, folderFd, name, folderFd, newName, RENAME_NOREPLACE) != 0) {
            ++failures;
        }
    }
    return failures;
}

int main(int argc, char* argv[]) {
    if (argc != 4) {
        fprintf(stderr, "usage: raw_rename DIR FIND REPLACEMENT\n");
        return 2;
    }
    DIR* folder = opendir(argv[1]);
    if (folder == NULL) {
        fprintf(stderr, "raw_rename: %s: %s\n", argv[1], strerror(errno));
        return 1;
    }
    struct NameList list = {NULL, 0, 0};
    if (ReadFolder(folder, &list) != 0) {
        fprintf(stderr, "raw_rename: out of memory\n");
        return 1;
    }
    const long failures = RenameAll(dirfd(folder), &list, argv[2], argv[3]);
    closedir(folder);
    free(list.names);
    if (failures != 0) fprintf(stderr, "raw_rename: %ld renames failed\n", failures);
    return failures == 0 ? 0 : 1;
}
