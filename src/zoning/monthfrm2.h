#pragma once
// The zoning window's expiration-date calendar: the permit window's calendar under its own
// name, whose pre-set buttons add to the zoning permit date (the caller sets BaseDate).
#include "corewindows/monthfrm.h"

class monthfrm2 : public monthfrm {
    Q_OBJECT
public:
    explicit monthfrm2(QWidget *parent = nullptr) : monthfrm(parent) {
        setObjectName(QStringLiteral("monthfrm2"));
    }
};
