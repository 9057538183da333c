#pragma once
// Keeps an edit's text within a number of CP950 bytes, the size the record
// stores, so that nothing typed is cut away later.
#include <QValidator>

class CBig5LengthValidator : public QValidator {
    Q_OBJECT
public:
    CBig5LengthValidator(size_t maxBytes, QObject* parent);

    State validate(QString& input, int& position) const override;

private:
    size_t m_nMaxBytes;
};
