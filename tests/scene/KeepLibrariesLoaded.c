/* The leak report comes at exit, after the GL driver has been unloaded, and
 * blocks from an unloaded module carry no name a suppression can match.
 * Keeping every library loaded keeps the driver's module name on them. */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
