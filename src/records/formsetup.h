#pragma once
// What a window does right after setting up its Designer form (setupUi): the names a form cannot
// hold are given back, and the window's control arrays are filled by name.
#include "records/formboxtext.h"

#include <QWidget>
#include <array>

namespace records {

// A form names a control array's member Name(3) as Name_3, cannot leave a control unnamed (it
// calls those unnamed_...) and holds each name once (a name the window gives several items is
// Name__2, Name__3, ... from the second on): the controls take the names the window has always
// given them.
void restoreFormNames(QWidget &form);

// Fills a control array from the form's controls: member i is the control named base(i), or
// base + i for a numbered set (Combo1, Combo2, ...); a member the form lacks stays null.
template <class T, std::size_t N>
void fillByName(const QWidget &form, std::array<T *, N> &controls, const QString &base,
                bool numbered = false) {
    for (std::size_t i = 0; i < N; ++i)
        if (T *c = form.findChild<T *>(numbered ? base + QString::number(i)
                                                : arrayBoxName(base, int(i))))
            controls[i] = c;
}

// The form's control by that name, for a window whose controls are members of a base class the
// form cannot fill (null when the form lacks it).
template <class T> T *byName(const QWidget &form, const QString &name) {
    T *control = form.findChild<T *>(name);
    Q_ASSERT_X(control, "records::byName", qPrintable(name));
    return control;
}

} // namespace records
