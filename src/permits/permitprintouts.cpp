#include "permits/permitprintouts.h"

const QStringList &fixedPrintoutTypes() {
    static const QStringList types{
        QStringLiteral("Building Permit"),   QStringLiteral("Expiring Permit"),
        QStringLiteral("Expired Permit"),    QStringLiteral("Permit Notice"),
        QStringLiteral("Blank Red Ball"),    QStringLiteral("Label for Mailing"),
        QStringLiteral("Disapproval Notice")};
    return types;
}

int permitPrintKind(const QString &printType) {
    const QString head = printType.left(3);
    if (head == QLatin1String("LAB")) return kLabelPrint;
    if (head == QLatin1String("EXP")) return kExpiryNotice;
    if (head == QLatin1String("BLA")) return kRedBall;
    if (head == QLatin1String("PER")) return kPermitNotice;
    if (head == QLatin1String("DIS")) return kDisapproval;
    return kPermitForm;
}

PermitPageSetup permitPageSetup(int kind, const QString &printType, const QString &customFile) {
    PermitPageSetup setup;
    switch (kind) {
    case kExpiryNotice:
        setup.templateFile = printType == QLatin1String("EXPIRED PERMIT")
                                 ? QStringLiteral("expired.rtf")
                                 : QStringLiteral("expiring.rtf");
        break;
    case kPermitNotice:
    case kRedBall:
        setup.templateFile =
            kind == kPermitNotice ? QStringLiteral("pnotice.rtf") : QStringLiteral("predball.rtf");
        setup.landscape = true;
        setup.fixedMargins = true;
        setup.mayEdit = false;
        break;
    case kDisapproval:
        setup.templateFile = QStringLiteral("disapproval.rtf");
        break;
    case kCustomForm:
        setup.templateFile = customFile;
        break;
    default:
        setup.templateFile = QStringLiteral("bldgperm.rtf");
        break;
    }
    return setup;
}
