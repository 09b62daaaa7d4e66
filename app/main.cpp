#include <cstdio>

int main() {
    std::puts("tapforge");
    return 0;
}
