#pragma once
// Sets (or, with a null value, unsets) an environment variable for a scope
// and puts the old value back.
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/environment.h"

namespace zelto::test {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            SetEnv(name, value);
        else
            UnsetEnv(name);
    }
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
    ~ScopedEnv()
    {
        if (m_old)
            SetEnv(m_name, m_old->c_str());
        else
            UnsetEnv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace zelto::test
