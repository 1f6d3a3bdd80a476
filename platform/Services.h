#pragma once

class Dialogs;
class Shell;
class RandomSource;

// The platform services in use. The program uses the real ones; tests install their own.
class Services {
public:
    static Dialogs& dialogs();
    static Shell& shell();
    static RandomSource& random();

    // Each setter takes a service owned by the caller; nullptr restores the real one.
    static void setDialogs(Dialogs* dialogs);
    static void setShell(Shell* shell);
    static void setRandom(RandomSource* random);
};
