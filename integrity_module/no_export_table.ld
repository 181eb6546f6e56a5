/* GNU ld writes an export directory into every DLL, even an empty one. The
   module exports nothing, so the directory is dropped and the file carries
   no export table at all. */
SECTIONS
{
  /DISCARD/ : { *(.edata) }
}
INSERT AFTER .text;
