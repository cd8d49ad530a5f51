// Commits one fault, named by the argument, so the asan build can prove that
// its sanitizers report it and stop the program there. "survived" on the
// output means a fault went through unreported or the run recovered from it.

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

volatile int sink;

void HeapOverflow() {
    char* bytes = new char[4];
    volatile std::size_t length = 5;
    std::memset(bytes, 0, length);
    sink = bytes[0];
    delete[] bytes;
}

void FloatToIntOverflow() {
    volatile float big = 1e20f;
    sink = static_cast<int>(big);
}

void SignedOverflow() {
    volatile int top = INT_MAX;
    sink = top + 1;
}

void Leak() {
    int* forgotten = new int[8];
    forgotten[0] = 1;
    sink = forgotten[0];
    forgotten = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const char* fault = argc > 1 ? argv[1] : "";
    if (std::strcmp(fault, "heap-overflow") == 0)
        HeapOverflow();
    else if (std::strcmp(fault, "float-cast") == 0)
        FloatToIntOverflow();
    else if (std::strcmp(fault, "signed-overflow") == 0)
        SignedOverflow();
    else if (std::strcmp(fault, "leak") == 0) {
        Leak();
        return 0;  // the leak is reported at exit
    } else {
        std::fprintf(stderr, "unknown fault '%s'\n", fault);
        return 2;
    }
    std::printf("survived\n");
    return 0;
}
