#include "tests/support/environment.h"

#include <cstdlib>

namespace zelto::test {

namespace {

EnvironmentFunctions& Functions()
{
    static EnvironmentFunctions functions{[](const char* name, const char* value) { ::setenv(name, value, 1); },
                                          [](const char* name) { ::unsetenv(name); }};
    return functions;
}

} // namespace

void SetEnvironmentFunctions(EnvironmentFunctions functions)
{
    Functions() = functions;
}

void SetEnv(const char* name, const char* value)
{
    Functions().set(name, value);
}

void UnsetEnv(const char* name)
{
    Functions().unset(name);
}

} // namespace zelto::test
