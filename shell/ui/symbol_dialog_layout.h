#pragma once
// The shared form of the symbol palette's editing dialogs: labelled rows,
// then OK "確定" and Cancel "取消"; and the texts their checks show.
#include <QDialog>
#include <initializer_list>
#include <utility>

inline constexpr char kTextSymbolNameMissing[] = "請指定符號項目名稱。";
inline constexpr char kTextSymbolNameInvalid[] = "符號項目名稱不可包含「]」或換行。";
inline constexpr char kTextSymbolsInvalid[] = "符號內容錯誤。";
inline constexpr char kTextSymbolInvalid[] = "不合法符號，請重新輸入。";

class QComboBox;

// Rows of (UTF-8 label, control) above the two buttons, wired to accept
// and reject.
void LayOutSymbolDialog(QDialog& dialog, std::initializer_list<std::pair<const char*, QWidget*>> rows);
// The palette's category names in order, the palette's selection chosen.
void FillCategoryCombo(QComboBox& combo, const QComboBox& palette);
