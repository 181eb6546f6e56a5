// make bench: a Windows program that does nothing, whose run under Wine is
// the start-up cost taken off the timing of the Windows digest loop.
int main()
{
    return 0;
}
