#pragma once
// One mask list of the blocking page: kept sorted in Big5 byte order with
// ASCII letters folded, labels edited in place, an emptied label keeps its
// mask.
#include <QListWidget>
#include <string>
#include <vector>

class CMaskList : public QListWidget {
    Q_OBJECT
public:
    explicit CMaskList(QWidget* parent = nullptr);

    // Texts are CP950 bytes.
    void AddMask(const std::string& mask);
    std::vector<std::string> Masks() const;
    // Deletes the selected row and selects the row that takes its place.
    void RemoveSelected();
    void EditSelected();

private:
    void OnItemChanged(QListWidgetItem* item);
};
