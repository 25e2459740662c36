// The console tests' child program: each line of its input comes back as
// "echo: <line>"; "big N" writes N bytes of digits in lines of 100,
// "error" writes to the standard error, "quit" ends, "hang" ignores its
// input from then on and waits to be ended.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.rfind("big ", 0) == 0) {
            const long count = std::atol(line.c_str() + 4);
            std::string row(99, '0');
            for (long i = 0; i < count; i += 100) {
                for (std::size_t k = 0; k < row.size(); ++k)
                    row[k] = static_cast<char>('0' + (i / 100 + static_cast<long>(k)) % 10);
                std::cout << row << '\n';
            }
            std::cout << "done" << std::endl;
        } else if (line == "error") {
            std::cerr << "to stderr" << std::endl;
        } else if (line == "quit") {
            return 0;
        } else if (line == "hang") {
            for (;;)
                pause();
        } else {
            std::cout << "echo: " << line << std::endl;
        }
    }
    return 0;
}
