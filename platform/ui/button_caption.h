#pragma once
// The shared caption table of the suite's buttons: a caption that begins
// with a known word ("ok", "cancel", "yes"...) is shown as the suite's own
// Chinese caption, with the picture that goes with it.
#include <QString>

enum ButtonPicture { kButtonPictureOk = 0, kButtonPictureCancel = 1, kButtonPictureApply = 2 };

// The caption shown for caption; *picture is set for a known caption and
// left as it is otherwise. Single-byte letters compare without case.
QString MapButtonCaption(const QString& caption, int* picture);
// The same with a mnemonic on the letter in its parentheses ("是(&Y)"), so
// that the plain key answers a box.
QString MapButtonCaptionWithMnemonic(const QString& caption);
