#pragma once
// A termination asked for by SIGTERM or SIGINT. The handlers only raise a flag: the event pump
// turns each request into a close message, and long start-up work (the file index, the start-up
// loader's steps) asks for it and stops, so that the program ends at any moment of its start.

namespace Engine
{

class Termination
{
public:
    // Installs the handlers of SIGTERM and SIGINT.
    static void InstallHandlers();
    // Asked for at least once in this run; it stays so.
    static bool Requested();
    // True once for each request that the event pump has not taken yet.
    static bool TakeNew();
    // What a handled signal does.
    static void Request();
    // Back to no request, for the tests.
    static void Clear();
};

} // namespace Engine
