#pragma once
// The "Other info" text of a parcel's Related Information: the permits of its history (each
// "*" after the first position starting a new line), its note, and one line more per set flag
// holding what the flag reader handed back.
#include <QString>
#include <QStringList>

QString relatedInfoText(const QString &history, const QString &notes, const QStringList &flagNotes);
