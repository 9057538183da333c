#pragma once
// The two buttons that end a dialog: ok (the default) accepts it, cancel
// rejects it.
#include <QString>

class QDialog;
class QDialogButtonBox;

QDialogButtonBox* OkCancelButtons(QDialog* dialog, const QString& ok = QString::fromUtf8("確定"),
                                  const QString& cancel = QString::fromUtf8("取消"));
