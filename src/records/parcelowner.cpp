/*
 * Tries the tax roll first and the parcel repository second, taking the three texts from where
 * each lookup leaves them: the boxes of the rps form, or the gSBL globals.
 */
#include "records/parcelowner.h"

#include "core/globals.h"
#include "data/mdb.h"
#include "platform/ui/forms.h"
#include "records/formboxtext.h"

namespace records {

std::optional<ParcelOwner> lookUpParcelOwner(const QString &key) {
    QWidget &rps = ui::Forms::byName(QStringLiteral("rps"));
    // Stays false when the form has no such method, so the search simply goes on to the
    // repository.
    bool onRoll = false;
    QString rollKey = key;
    // The tax-parcel form answers once it is built; its stand-in does not.
    if (rps.metaObject()->indexOfMethod("RPSSBLExists(QString)") >= 0)
        QMetaObject::invokeMethod(&rps, "RPSSBLExists", Q_RETURN_ARG(bool, onRoll),
                                  Q_ARG(QString, rollKey));
    if (onRoll)
        return ParcelOwner{FormBoxText(rps, QStringLiteral("Text4")),
                           FormBoxText(rps, QStringLiteral("Text5")),
                           FormBoxText(rps, QStringLiteral("Text6"))};
    QString repositoryKey = key;
    // The globals are read only after a successful lookup; otherwise they could still describe
    // another parcel.
    if (mdb::get().SBLExists(repositoryKey))
        return ParcelOwner{gSBLAssoc, gSBLLocation, gSBLMailing};
    return std::nullopt;
}

} // namespace records
