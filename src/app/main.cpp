#include <cstdio>

int main(int argc, char** argv)
{
    std::puts("stomp");
    return 0;
}
