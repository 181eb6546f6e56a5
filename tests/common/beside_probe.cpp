// A DLL named like no system DLL, placed beside the tests: it only has to be
// found, or not.
int besideProbe()
{
    return 1;
}
