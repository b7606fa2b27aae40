# A Qt too old for the game, that has every part it is asked for.
set(PACKAGE_VERSION 6.2.4)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
