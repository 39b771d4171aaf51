# Rules of the old mail program, kept for reference.
if size :over 10M {
    discard;
}
