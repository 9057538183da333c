#include "platform/ui/button_caption.h"

QString MapButtonCaption(const QString& caption, int* picture)
{
    // Only single-byte letters fold; Chinese characters compare as they are.
    QString folded = caption;
    for (QChar& c : folded)
        if (c.unicode() < 0x80)
            c = c.toLower();
    struct Entry {
        const char* prefix;
        const char* shown;
        int picture;
    };
    static const Entry kTable[] = {
        {"確定", "確定", kButtonPictureOk},         {"ok", "確定", kButtonPictureOk},
        {"取消", "取消", kButtonPictureCancel},     {"cancel", "取消", kButtonPictureCancel},
        {"套用", "套用", kButtonPictureApply},      {"apply", "套用", kButtonPictureApply},
        {"yes", "是(Y)", kButtonPictureOk},         {"no", "否(N)", kButtonPictureCancel},
    };
    for (const Entry& entry : kTable) {
        if (folded.startsWith(QString::fromUtf8(entry.prefix))) {
            *picture = entry.picture;
            return QString::fromUtf8(entry.shown);
        }
    }
    return caption;
}

QString MapButtonCaptionWithMnemonic(const QString& caption)
{
    int picture = 0;
    QString shown = MapButtonCaption(caption, &picture);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (shown.size() >= 3 && shown.endsWith(QLatin1Char(')')) && shown.at(shown.size() - 3) == QLatin1Char('('))
        shown.insert(shown.size() - 2, QLatin1Char('&'));
    return shown;
}
