#pragma once
// "Aux Interface" of the record windows' menus: the link of browser.txt, opened by the registered
// program when its second line is "T", else in the browser window; a failure shows "Unable to
// display location".
void AuxInterface();
