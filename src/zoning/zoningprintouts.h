#pragma once
// What the zoning printouts decide before any window is involved: the four types the window
// offers, the user's own from zcustom.txt in the forms folder, the kind a picked type prints as
// and each kind's template.
#include "records/customprintouts.h"

#include <QString>
#include <QStringList>

namespace zoning {

// At most ten custom entries follow the four fixed ones.
inline constexpr int kMaxCustomPrintouts = 10;

// The entries of the zoning window's zcustom.txt in the folder.
inline CustomPrintoutList ReadCustomPrintouts(const QString &formsFolder) {
    return ::ReadCustomPrintouts(formsFolder, QStringLiteral("zcustom.txt"), kMaxCustomPrintouts);
}

// "Zoning Permit", "Expiring Zoning Permit", "Expired Zoning Permit", "Label for Mailing".
const QStringList &fixedPrintoutTypes();

enum PrintKind { LabelPrint = 0, PermitForm = 1, ExpiryNotice = 2, CustomForm = 5 };

// The kind of a fixed type by its first three characters: "LAB" the label, "EXP" a notice,
// anything else the permit.
int printKind(const QString &printType);

// The template of a kind in the forms folder: the permit, the expired notice for exactly
// "EXPIRED ZONING PERMIT" and the expiring one otherwise, or the custom entry's file.
QString printTemplate(int kind, const QString &printType, const QString &customFile);

} // namespace zoning
