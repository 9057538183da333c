#pragma once
// The bell block of the settings pages: the five kinds of bell, the wave
// file of the custom one with its browse button, and a test button. The kind
// and a browsed file go into the record at once.
#include <QGroupBox>

class QButtonGroup;
class QLineEdit;
class QPushButton;

class CBellControls : public QGroupBox {
    Q_OBJECT
public:
    static constexpr size_t kSoundFileBytes = 79; // the record keeps 80 with the NUL

    explicit CBellControls(QWidget* parent = nullptr);

    // The edit's file into the record, as Apply does.
    void StoreCustomSound();
    // Checks the radio of kind without storing it.
    void ShowKind(int kind);
    // The radio of kind was clicked.
    void OnKind(int kind);
    // A wave file was chosen: false, with a message, for a path longer than
    // the record keeps.
    bool TakeSoundFile(const QString& path);
    // Plays the bell as the record chooses it.
    void OnTest();

    QLineEdit* FileEdit() const { return m_pFile; }
    QPushButton* BrowseButton() const { return m_pBrowse; }
    QPushButton* TestButton() const { return m_pTest; }
    QButtonGroup* Kinds() const { return m_pKinds; }

private:
    void OnBrowse();

    QButtonGroup* m_pKinds = nullptr;
    QLineEdit* m_pFile = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QPushButton* m_pTest = nullptr;
};
