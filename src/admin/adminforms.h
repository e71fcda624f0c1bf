#pragma once
// Registers the administration windows under their form names ("Scan", "sendfrm", "rcvdfrm",
// "PrefFrm", "MaintR") and hands the core the support reports; start-up calls it. A name not
// registered yet keeps its stand-in window, which the other windows' hops open meanwhile.
void registerAdminForms();
