// Built as a file of the scene framework: it names the assembly's requests by a declaration of
// its own instead of an include.
class AssemblyRequests;
AssemblyRequests& TheAssemblyRequests();

void ScenesAskTheAssembly()
{
    static_cast<void>(&TheAssemblyRequests());
}
