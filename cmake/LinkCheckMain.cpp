// The entry of a link check: the program is linked, never run.
int main()
{
    return 0;
}
