#include <cstdio>

int main(int, char**)
{
    std::puts("quirelta4817: the bookshelf window is not built yet.");
    return 0;
}
