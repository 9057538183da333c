#pragma once
// Keeps an edit's text within a number of Big5 bytes, the size of the
// buffer the text goes into: input that would pass it is cut at the last
// whole character that fits, never inside a double-byte one.
#include <QValidator>
#include <cstddef>

namespace platform {

class Big5LengthValidator : public QValidator {
public:
    Big5LengthValidator(size_t maxBytes, QObject* parent);
    State validate(QString& input, int& position) const override;

private:
    size_t m_maxBytes;
};

} // namespace platform
