# Three pages of help: PgUp on the first page and PgDn on the last are ignored, Esc restores.
suite_scenario(pager_pages PROGRAM helpshow ARGS TEST.MSG 1
               SETUP setup.sh)
