/* The baseline of whole_process.sh: a plain single-threaded walk of one
 * folder, readdir and lstat of every entry, as a process of its own. Prints
 * the number of entries and the sum of their sizes. */
#include <dirent.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    DIR* dir = opendir(argv[1]);
    if (!dir) return 1;
    char path[4096];
    unsigned long long count = 0, total = 0;
    struct dirent* e;
    while ((e = readdir(dir)) != NULL) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        snprintf(path, sizeof path, "%s/%s", argv[1], e->d_name);
        struct stat st;
        if (lstat(path, &st) == 0) {
            ++count;
            total += (unsigned long long)st.st_size;
        }
    }
    closedir(dir);
    printf("%llu %llu\n", count, total);
    return 0;
}
