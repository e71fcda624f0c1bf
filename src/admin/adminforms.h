#pragma once
// Registers the administration tools under their form names ("Scan", "sendfrm", "rcvdfrm");
// start-up calls it. A name not registered yet keeps its stand-in window, which the other windows'
// hops open meanwhile.
void registerAdminForms();
