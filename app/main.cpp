#include <cstdio>
int main() { std::puts("tarnwick"); return 0; }
