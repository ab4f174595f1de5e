# Game libraries, one per subsystem folder, in dependency order: a library is declared after
# everything it depends on.
