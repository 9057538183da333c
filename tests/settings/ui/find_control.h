#pragma once
// The control of a dialog id on a page; the test stops when there is none.
#include <QWidget>

namespace zelto::test {

template <typename T>
T* FindControl(const QWidget& page, int id)
{
    T* control = page.findChild<T*>(QString::number(id));
    if (!control)
        qFatal("no control %d", id);
    return control;
}

} // namespace zelto::test
