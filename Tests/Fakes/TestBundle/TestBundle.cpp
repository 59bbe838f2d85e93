// The code of the test bundle: one exported function that tests call through the bundle API.

extern "C" __attribute__((visibility("default"))) int MvTestBundleTwice(int value)
{
    return 2 * value;
}
