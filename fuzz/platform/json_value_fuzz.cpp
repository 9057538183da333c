// JSON text in: a parse never crashes or recurses without bound, and the
// dial-up script reader takes or refuses any text without harm.
#include "platform/json_value.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

size_t Count(const platform::JsonValue& value, int depth)
{
    if (depth > platform::JsonValue::kMaxDepth + 1)
        std::abort();
    size_t n = 1;
    for (const auto& item : value.Items())
        n += Count(item, depth + 1);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = platform::JsonValue::Parse(text, &error);
    if (value) {
        Count(*value, 0);
        if (value->IsObject())
            (void)value->Member("dials");
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
