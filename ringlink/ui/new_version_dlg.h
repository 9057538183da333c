#pragma once
// The new-version notice (template 140): download now, remind me next time,
// or not within a week.
#include <QDialog>

namespace ringlink {

class CNewVersionDlg : public QDialog {
    Q_OBJECT
public:
    // The texts are CP950.
    CNewVersionDlg(const std::string& newest, const std::string& current, const std::string& updateInfo,
                   QWidget* parent = nullptr);
    bool NotWithinAWeek() const { return m_notWithinAWeek; }

private:
    bool m_notWithinAWeek = false;
};

} // namespace ringlink
