#pragma once
// Message and input boxes with the classic answer numbers. Under test hooks the answers come
// from the queue a test filled (see testhooks.h) and no window is shown.
#include <QList>
#include <QString>

namespace ui {

// Answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Button sets (low bits of `buttons`).
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;

// Icons.
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;

// Default button.
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

// Shows a modal message box; returns the answer (vbOK … vbNo). An empty title gives the
// program's name. Closing the box with Escape or its close box answers Cancel where the box
// has a Cancel button, otherwise the box's only or last "no" answer.
int MsgBox(const QString &prompt, int buttons = vbOKOnly, const QString &title = {});

// Shows a modal input box; returns the text typed, or an empty text on Cancel. `ok` (when
// given) tells an OK with an empty text apart from Cancel.
QString InputBox(const QString &prompt, const QString &title = {}, const QString &defaultText = {},
                 bool *ok = nullptr);

// The answer a box of the given button set gives when nobody can answer it (Cancel, No, Abort
// or OK): used when a box comes up that no test expected.
int neutralAnswer(int buttons);

// The answers a box of the given button set can give, in button order.
QList<int> answersOf(int buttons);

} // namespace ui
