#pragma once
// A label that opens what it shows: a web address, or with an "@" in it an
// e-mail address (as "mailto:"), through the desktop's handler.
#include <QColor>
#include <QLabel>
#include <functional>

namespace ringlink {

class CLinkLabel : public QLabel {
    Q_OBJECT
public:
    // How a target is opened; the desktop's handler unless replaced (tests).
    using Opener = std::function<bool(const std::string&)>;

    explicit CLinkLabel(const QString& text, QWidget* parent = nullptr);

    CLinkLabel& SetLinkColor(const QColor& colour);
    CLinkLabel& SetUnderline(bool underline);
    CLinkLabel& SetOpener(Opener opener);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Opener m_opener;
};

} // namespace ringlink
