/*
 * Maps a picked print type to its kind and a kind to its template file.
 */
#include "zoning/zoningprintouts.h"

namespace zoning {

const QStringList &fixedPrintoutTypes() {
    static const QStringList types{
        QStringLiteral("Zoning Permit"), QStringLiteral("Expiring Zoning Permit"),
        QStringLiteral("Expired Zoning Permit"), QStringLiteral("Label for Mailing")};
    return types;
}

// The comparison is case-sensitive, so the type must arrive in upper case: "Expired Zoning Permit"
// as listed would count as a permit.
int printKind(const QString &printType) {
    const QString head = printType.left(3);
    if (head == QLatin1String("LAB")) return LabelPrint;
    if (head == QLatin1String("EXP")) return ExpiryNotice;
    return PermitForm;
}

QString printTemplate(int kind, const QString &printType, const QString &customFile) {
    switch (kind) {
    case ExpiryNotice:
        return printType == QLatin1String("EXPIRED ZONING PERMIT")
                   ? QStringLiteral("zexpired.rtf")
                   : QStringLiteral("zexpiring.rtf");
    case CustomForm:
        return customFile;
    // Labels as well as permits end up here.
    default:
        return QStringLiteral("zoneperm.rtf");
    }
}

} // namespace zoning
