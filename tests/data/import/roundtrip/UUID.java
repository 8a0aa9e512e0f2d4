// The head and comparison of java/util/UUID.java: an interface with type arguments.
public final class UUID implements java.io.Serializable, Comparable<UUID> {
    private long mostSigBits;

    public UUID(long mostSigBits) {
        this.mostSigBits = mostSigBits;
    }

    public int compareTo(UUID val) {
        return Long.compare(mostSigBits, val.mostSigBits);
    }
}
