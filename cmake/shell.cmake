# The start screen and the outer shell.
