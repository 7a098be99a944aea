import { CUSTOM_DOMAIN_TARGET_HOST } from '../../core/platform/platform-hosts';
import { cnameValue, failedDomainCheck, readDomainStatus, uncheckedDomain } from './custom-domain-check';

describe('custom domain check', () => {
  it.each([
    [
      'verified',
      { verified: true, status: 'ignored', cnameTarget: 'edge.example.net' },
      { verified: true, message: 'Domain verified and SSL certificate is active!', tone: 'success', validationToken: '', txtRecordName: '', cnameTarget: 'edge.example.net' },
    ],
    [
      'not verified with a status',
      { verified: false, status: 'Waiting for DNS', validationToken: 'tok', txtRecordName: '_nestwick.www.example.com' },
      { verified: false, message: 'Waiting for DNS', tone: 'warning', validationToken: 'tok', txtRecordName: '_nestwick.www.example.com', cnameTarget: '' },
    ],
    [
      'not verified without a status',
      { status: '' },
      {
        verified: false,
        message: 'Domain is not yet verified. Please add the DNS records below and try again in a few minutes.',
        tone: 'warning',
        validationToken: '',
        txtRecordName: '',
        cnameTarget: '',
      },
    ],
  ])('reads an answer: %s', (_label, status, check) => {
    expect(readDomainStatus(status)).toEqual(check);
  });

  it('a failed check keeps what the last answer told', () => {
    const previous = readDomainStatus({ verified: false, validationToken: 'tok', cnameTarget: 'edge.example.net' });
    expect(failedDomainCheck(previous)).toEqual({ ...previous, message: 'Unable to check domain status. Please try again later.', tone: 'warning' });
  });

  it('points the CNAME at the last answer\'s target, else at the platform', () => {
    expect(cnameValue(uncheckedDomain(false))).toBe(CUSTOM_DOMAIN_TARGET_HOST);
    expect(cnameValue(readDomainStatus({ cnameTarget: 'edge.example.net' }))).toBe('edge.example.net');
  });
});
