// Linked into every Qt test program: environment changes go through Qt's
// locked calls, so the test watchdog's reads never meet a half-done setenv.
#include "tests/support/environment.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

const bool installed = [] {
    zelto::test::SetEnvironmentFunctions({[](const char* name, const char* value) { qputenv(name, QByteArray(value)); },
                                          [](const char* name) { qunsetenv(name); }});
    return true;
}();

} // namespace
