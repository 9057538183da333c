#pragma once
// Changes to the environment made by the tests. Qt reads the environment from
// its own threads (the test watchdog does at every test function) under a
// lock of its own; a plain setenv beside such a read can crash. Qt test
// programs therefore route these changes through Qt's locked calls.
namespace zelto::test {

struct EnvironmentFunctions {
    void (*set)(const char* name, const char* value);
    void (*unset)(const char* name);
};

// Replaces the functions the calls below use (setenv/unsetenv by default).
void SetEnvironmentFunctions(EnvironmentFunctions functions);

void SetEnv(const char* name, const char* value);
void UnsetEnv(const char* name);

} // namespace zelto::test
