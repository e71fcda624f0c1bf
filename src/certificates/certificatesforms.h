#pragma once
// Registers the certificate and affidavit windows under their form names ("CCertificates",
// "CAffidavits"); start-up calls it. A name not registered yet keeps its stand-in window, which the
// other windows' hops open meanwhile.
void registerCertificatesForms();
